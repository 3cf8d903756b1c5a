#pragma once

#include <cstdint>
#include <iterator>

#include <QString>

namespace db::demo {

// Small deterministic generator (splitmix64). The standard distributions differ
// between standard libraries, so ranges are worked out here: the same seed gives
// the same demo database with every compiler.
class DemoRandom final
{
public:
    explicit DemoRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high].
    int between(int low, int high)
    {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(next() % span);
    }
    // True with the given probability in percent.
    bool chance(int percent) { return between(0, 99) < percent; }
    // An amount with two decimals in [low, high].
    double amount(double low, double high)
    {
        const auto cents = between(0, static_cast<int>((high - low) * 100.0));
        return low + cents / 100.0;
    }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N])
    {
        return items[next() % N];
    }
    QChar digit() { return QChar(u'0' + between(0, 9)); }

private:
    std::uint64_t m_state;
};

} // namespace db::demo
