// The state of the keyboard's lock keys, where the display server tells it.
#pragma once

#include <functional>

struct LockKeyState {
    bool bCaps = false;
    bool bNum = false;
    bool bScroll = false;
};

// False when the platform gives no keyboard state (no X server, offscreen); rState is
// then all off.
bool QueryLockKeys(LockKeyState& rState);

// Where QueryLockKeys takes the state from instead of the display server; an empty
// function gives the display server back. Tests run without a keyboard whose locks they
// could turn, so they say the state themselves.
using LockKeyQuery = std::function<bool(LockKeyState&)>;
void SetLockKeyQuery(LockKeyQuery query);
