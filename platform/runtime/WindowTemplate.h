#pragma once
// Window templates: the program's windows and controls as data, stored in the
// executable as one RCDATA resource of GBK text and checked when they are read.
//
// Format, one record a line; '#' starts a comment line; blank lines are skipped:
//
//   window <number> <name> self <number> place <left> <top> <width> <height> [hidden]
//     on <event> <Routine>
//   control <number> <name> <Type> parent <window | parent control's name> place <left> <top> <width> <height>
//     set <property> <value>
//     on <event> <Routine>
//
// A window record starts a window; the control records after it belong to it, in
// template order. `self` is the number by which the window stands in the place of a
// control. `set` and `on` lines belong to the record above them. Values:
//   123, -1                 an integer
//   #AARRGGBB               a colour, as the integer 0xAARRGGBB
//   "text"                  a Text; \\ \" \r \n \t are escapes, and the scan steps over
//                           double-byte characters, so a GBK second byte 0x5C is no escape
//   @NAME                   the bytes of the executable's RCDATA resource NAME (an image)
//   text@NAME               the same resource read as a Text (the licence text)
// Routines are bound by name to the program's routines when the templates are read.
#include "platform/runtime/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct EventBinding {
    int event = 0;
    std::string routine;
};

struct ControlTemplate {
    int number = 0;
    std::string name;
    std::string type;
    std::string parent;   // empty: the window's client area
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::pair<int, Value>> properties; // in template order
    std::vector<EventBinding> events;
};

struct WindowTemplate {
    int number = 0;
    std::string name;
    int self = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    std::vector<EventBinding> events;
    std::vector<ControlTemplate> controls; // in template order
};

// Reads every window of a template text. `resource` loads an RCDATA resource by name
// for @NAME values. Returns nothing when the text is not a well-formed template.
using ResourceLoader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;
std::optional<std::vector<WindowTemplate>> ParseWindowTemplates(std::string_view text, ResourceLoader resource);

} // namespace platform
