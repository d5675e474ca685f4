// PackedCodeMap: the values a query looks up for every row it writes (the class
// of an ITU code, the name of a language or country code), kept per code.
//
// The codes are short: a code of up to 7 characters is packed into one number
// together with its length and found by open addressing in a power-of-two
// table, so that a lookup neither hashes a string nor divides by a prime.
// Longer codes are not kept (packable() tells); the caller works them out
// each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

template <class T>
class PackedCodeMap {
  public:
    static constexpr std::size_t kMaxCode = 7;

    // Room for about `expected` codes is made with the first insert.
    explicit PackedCodeMap(std::size_t expected = 32) {
        while (first_ < expected * 2) first_ *= 2;
    }

    static bool packable(std::string_view code) { return code.size() <= kMaxCode; }

    // The value of a packable code, or nullptr when the code has none yet.
    // The pointer stays valid until the next insert().
    T *find(std::string_view code) {
        if (slots_.empty()) return nullptr;
        const uint64_t key = pack(code);
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            Slot &s = slots_[i];
            if (s.key == key) return &s.value;
            if (s.key == 0) return nullptr;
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
    struct Slot {
        uint64_t key = 0;  // 0: free; a packed code is never 0
        T value{};
    };

    // Up to 7 characters in the low 7 bytes, the length plus one in the top byte.
    static uint64_t pack(std::string_view code) {
        uint64_t key = 0;
        for (unsigned char ch : code) key = (key << 8) | ch;
        return key | (static_cast<uint64_t>(code.size() + 1) << 56);
    }

    std::size_t home(uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    T &place(uint64_t key, T value) {
        std::size_t i = home(key);
        while (slots_[i].key != 0) i = (i + 1) & mask_;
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
            if (s.key != 0) place(s.key, std::move(s.value));
    }

    std::vector<Slot> slots_;
    std::size_t first_ = 64;  // size of the table when it is first needed
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
};
