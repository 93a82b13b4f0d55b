#pragma once
// The value of one control property: an integer, a Text or a Byte block's bytes.
// Values own their bytes, so a control that stores a Value keeps its own copy.
#include "platform/runtime/ByteBlock.h"
#include "platform/text/Text.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

class Value {
public:
    Value() : value_(std::int32_t{0}) {}
    Value(int number) : value_(static_cast<std::int32_t>(number)) {}
    Value(bool flag) : value_(static_cast<std::int32_t>(flag ? 1 : 0)) {}
    Value(Text text) : value_(std::move(text)) {}
    Value(const char* text) : value_(Text(text)) {}
    Value(ByteBlock block) : value_(std::vector<std::uint8_t>(block.bytes().begin(), block.bytes().end())) {}
    Value(std::vector<std::uint8_t> bytes) : value_(std::move(bytes)) {}

    bool IsInt() const { return std::holds_alternative<std::int32_t>(value_); }
    bool IsText() const { return std::holds_alternative<Text>(value_); }
    bool IsBytes() const { return std::holds_alternative<std::vector<std::uint8_t>>(value_); }

    // Integers read as themselves, texts as their leading decimal number, bytes as 0.
    std::int32_t AsInt() const;
    // Texts read as themselves, integers in decimal, bytes as the empty text.
    Text AsText() const;
    // Bytes read as themselves; anything else as no bytes.
    std::span<const std::uint8_t> AsBytes() const;

private:
    std::variant<std::int32_t, Text, std::vector<std::uint8_t>> value_;
};

} // namespace platform
