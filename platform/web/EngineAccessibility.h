// Whether the engine builds its accessibility tree of each page, which is what lets a
// screen reader read the page's headings, links and fields. The tree costs the engine
// work at every change of every page, so it is built only when the desktop says an
// assistive technology is on; with none the engine does nothing for it.
#pragma once

// What the desktop says when the program starts.
struct AccessibilityFacts {
    bool bUserChoice = false;      // the engine's own switch is already in the environment
    bool bAlwaysOn = false;        // the toolkit is told to be accessible whatever the desktop says
    bool bScreenReader = false;    // the desktop's accessibility status: a screen reader runs
    bool bToolkitEnabled = false;  // the desktop's accessibility status: toolkits are to be accessible
};

// Whether the engine's accessibility is to be switched on; a choice the user made in the
// environment stands (false: leave the environment as it is).
bool WantEngineAccessibility(const AccessibilityFacts& facts);

// What the desktop says now: the environment, and the accessibility status on the session
// bus, asked only when the desktop's accessibility bus runs (the bus is never started for it).
AccessibilityFacts ReadAccessibilityFacts();

// Before the engine starts (its first profile): switches the engine's accessibility on
// when WantEngineAccessibility says so, and off otherwise unless the user chose.
void PrepareEngineAccessibility();
