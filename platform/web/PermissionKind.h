// What a page may ask the user for. The engine's own names differ between its releases;
// the program sees these only.
#pragma once

enum class EPermission {
    Geolocation,
    Notifications,
    Camera,
    Microphone,
    CameraAndMicrophone,
    ScreenCapture,
    ScreenAndAudioCapture,
    PointerLock,
    ClipboardRead,
    Unsupported,
};
