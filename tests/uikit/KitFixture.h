#pragma once
// The runtime with the UI kit and the extension libraries, started once for the
// test process with the templates of uikit.tmpl; every event bound there is recorded.
#include "UserInput.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit_test {

inline constexpr int kKitWindow = 1;
inline constexpr int kFramedWindow = 2;

inline constexpr platform::ControlRef kKit{kKitWindow, 99};
inline constexpr platform::ControlRef kBar{kKitWindow, 1}, kButton{kKitWindow, 2}, kLabel{kKitWindow, 3},
    kPicture{kKitWindow, 4}, kChoice{kKitWindow, 5}, kEdit{kKitWindow, 6}, kPanel{kKitWindow, 7},
    kTitle{kKitWindow, 8}, kLogo{kKitWindow, 9}, kFrame{kKitWindow, 10};
inline constexpr platform::ControlRef kFramed{kFramedWindow, 99}, kFramedText{kFramedWindow, 1},
    kFramedFrame{kFramedWindow, 2};

// Events raised since the last Clear, in order, e.g. "ButtonClicked".
std::vector<std::string>& Events();

// An image resource of the test program, as its bytes.
std::vector<std::uint8_t> ResourceBytes(const char* name);

// Loads a window afresh for each test and closes it afterwards.
class LoadedWindow : public testing::Test {
protected:
    explicit LoadedWindow(int number) : number_(number) {}
    void SetUp() override;
    void TearDown() override;

    HWND window_ = nullptr;

private:
    int number_;
};

class KitWindow : public LoadedWindow {
protected:
    KitWindow() : LoadedWindow(kKitWindow) {}
};

class FramedWindow : public LoadedWindow {
protected:
    FramedWindow() : LoadedWindow(kFramedWindow) {}
};

// The centre of a control's place in its window's client area; parentOrigin is the
// place of the panel that holds it.
POINT CentreOf(platform::ControlRef control, POINT parentOrigin = {0, 0});

} // namespace kit_test
