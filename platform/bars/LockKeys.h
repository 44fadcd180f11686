// The state of the keyboard's lock keys, where the display server tells it.
#pragma once

struct LockKeyState {
    bool bCaps = false;
    bool bNum = false;
    bool bScroll = false;
};

// False when the platform gives no keyboard state (no X server, offscreen); rState is
// then all off.
bool QueryLockKeys(LockKeyState& rState);
