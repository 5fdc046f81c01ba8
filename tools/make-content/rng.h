#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace velo::content {

// splitmix64: tiny, fast and bit-exact on every platform, so the shipped
// database comes out byte-identical wherever it is built. The standard
// distributions are deliberately avoided: their output differs between
// library implementations.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); multiply-high keeps the bias negligible without a loop.
    std::uint64_t below(std::uint64_t n)
    {
        if (n == 0)
            return 0;
        return static_cast<std::uint64_t>((static_cast<unsigned __int128>(next()) * n) >> 64);
    }

    // Uniform in [lo, hi], both inclusive.
    std::int64_t between(std::int64_t lo, std::int64_t hi)
    {
        return lo + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(hi - lo) + 1));
    }

    int between(int lo, int hi)
    {
        return static_cast<int>(between(static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi)));
    }

    // True with probability percent / 100.
    bool percent(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

    template <typename T>
    const T &pick(std::span<const T> items)
    {
        return items[below(items.size())];
    }

    template <typename T>
    void shuffle(std::vector<T> &items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[below(i)]);
    }

private:
    std::uint64_t state_;
};

// Derives an independent stream from a fixed seed and a key (e.g. a post ID),
// so one post's body does not depend on the order the others were written in.
inline std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t key)
{
    Rng r(seed ^ (key * 0xD6E8FEB86659FD93ull));
    r.next();
    return r.next();
}

} // namespace velo::content
