#pragma once
// Text: the runtime's zero-terminated 8-bit string in the ANSI code page (GBK here).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Held by value; copies are independent. The empty text also stands for the
// runtime's "absent" text: every command treats the two alike.
class Text {
public:
    Text() = default;
    Text(const char* bytes) : bytes_(bytes ? bytes : "") {}
    Text(std::string_view bytes) : bytes_(bytes) {}
    Text(std::string bytes) : bytes_(std::move(bytes)) {}

    const char* c_str() const { return bytes_.c_str(); }
    std::string_view view() const { return bytes_; }
    const std::string& str() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }

    friend bool operator==(const Text&, const Text&) = default;

private:
    std::string bytes_;
};

// The result of splitting a text: indexed from 1, like the runtime's arrays.
class TextArray {
public:
    TextArray() = default;
    explicit TextArray(std::vector<Text> items) : items_(std::move(items)) {}

    int Count() const { return static_cast<int>(items_.size()); }
    // Element i, 1 <= i <= Count(); any other index gives the absent text.
    Text Item(int i) const;

private:
    std::vector<Text> items_;
};

} // namespace platform
