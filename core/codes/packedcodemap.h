// PackedCodeMap: the values a query looks up for every row it writes (the class
// of an ITU code, the name of a language or country code), kept per code.
//
// The codes are short: a code of up to 24 characters (a fixed column of the
// station database as it stands, blanks included) is packed into three words
// and its length, read with a few overlapping loads, and found by open
// addressing in a power-of-two table, so that a lookup neither hashes a string
// character by character nor compares one. Longer codes are not kept
// (packable() tells); the caller works them out each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace ondalis {

template <class T>
class PackedCodeMap {
  public:
    static constexpr std::size_t kMaxCode = 24;

    // Room for about `expected` codes is made with the first insert.
    explicit PackedCodeMap(std::size_t expected = 32) {
        while (first_ < expected * 2) first_ *= 2;
    }

    static bool packable(std::string_view code) { return code.size() <= kMaxCode; }

    // The value of a packable code, or nullptr when the code has none yet.
    // The pointer stays valid until the next insert().
    T *find(std::string_view code) {
        if (slots_.empty()) return nullptr;
        const Key key = pack(code);
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            Slot &s = slots_[i];
            if (s.key == key) return &s.value;
            if (s.key.length == 0) return nullptr;
        }
    }

    // Gives a packable code its value (the code must not have one yet) and
    // returns where it is kept, valid until the next insert().
    T &insert(std::string_view code, T value) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        ++count_;
        return place(pack(code), std::move(value));
    }

  private:
    // The characters of the code as three words (how they fill the words
    // depends on the length alone, so equal lengths and words mean equal codes)
    // and the length plus one; 0 marks a free slot.
    struct Key {
        uint64_t w0 = 0, w1 = 0, w2 = 0;
        uint64_t length = 0;
        bool operator==(const Key &) const = default;
    };
    struct Slot {
        Key key;
        T value{};
    };

    static uint64_t load64(const char *p) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    static uint64_t load32(const char *p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }

    // Every character of the code lands in some word: from 8 characters on,
    // the first and the last eight (and the middle eight above 16); from 4, the
    // first and the last four; below, the first, middle and last character.
    static Key pack(std::string_view code) {
        const char *p = code.data();
        const std::size_t n = code.size();
        Key k;
        k.length = n + 1;
        if (n >= 8) {
            k.w0 = load64(p);
            k.w1 = load64(p + n - 8);
            if (n > 16) k.w2 = load64(p + 8);
        } else if (n >= 4) {
            k.w0 = load32(p) | load32(p + n - 4) << 32;
        } else if (n > 0) {
            k.w0 = static_cast<unsigned char>(p[0]) |
                   static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                   static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
        }
        return k;
    }

    std::size_t home(const Key &k) const {
        const uint64_t h =
            (k.w0 ^ (k.w1 * 0xC2B2AE3D27D4EB4Full) ^ (k.w2 * 0x165667B19E3779F9ull) ^ k.length) *
            0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> shift_);
    }

    T &place(const Key &key, T value) {
        std::size_t i = home(key);
        while (slots_[i].key.length != 0) i = (i + 1) & mask_;
        slots_[i].key = key;
        slots_[i].value = std::move(value);
        return slots_[i].value;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        const std::size_t size = old.empty() ? first_ : old.size() * 2;
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        shift_ = 64;
        for (std::size_t n = size; n > 1; n >>= 1) --shift_;
        for (Slot &s : old)
            if (s.key.length != 0) place(s.key, std::move(s.value));
    }

    std::vector<Slot> slots_;
    std::size_t first_ = 64;  // size of the table when it is first needed
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
};

}  // namespace ondalis
