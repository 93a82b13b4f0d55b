#pragma once
// Byte block: a counted sequence of bytes stored in the executable, laid out as a
// 32-bit number of dimensions (1), a 32-bit byte length and the bytes. A ByteBlock
// is a view of the bytes alone; the resource it points into lives as long as the
// process, and whoever keeps the bytes (a control, a file) keeps its own copy.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class ByteBlock {
public:
    ByteBlock() = default;
    explicit ByteBlock(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Reads a counted block (head and bytes); an ill-formed block gives an empty view.
    static ByteBlock FromCounted(std::span<const std::uint8_t> counted);
    // The program's constant data: an RCDATA resource of the executable holding a counted block.
    static ByteBlock FromResource(const char* name);

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace platform
