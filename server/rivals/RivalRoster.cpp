/*
 * Generates made-up rival players and their scores from hashes alone. The constructor derives each
 * rival's name, id and seed from the roster seed and its index, and ValueAt derives a score from
 * that seed, the version and the time. No score is stored, so equal inputs give equal results in
 * every process.
 */
#include "rivals/RivalRoster.h"

#include <array>
#include <set>
#include <string_view>

namespace twinspot::server {

namespace {

// Names are picked by hash modulo the table size, so adding, removing or reordering entries
// renames rivals.
constexpr std::array<std::string_view, 96> FIRST_NAMES = {
    "Amelia", "Lukas", "Sofía", "Mateo", "Chloé", "Louis", "Giulia", "Lorenzo", "Zoë", "Daan", "Maja", "Jakub",
    "Ingrid", "Søren", "Aino", "Eero", "Ayşe", "Emre", "Eleni", "Nikos", "Olga", "Dmitri", "Oksana", "Taras",
    "Zsófia", "Bence", "Ioana", "Andrei", "Łucja", "Paweł", "Tereza", "Ondřej", "Yuki", "Haruto", "Sakura", "Ren",
    "Min-jun", "Seo-yeon", "Wei", "Xiu", "Mei", "Jun", "Linh", "Minh", "Siti", "Budi", "Priya", "Arjun", "Ananya",
    "Rohan", "Aisha", "Omar", "Layla", "Yusuf", "Fatima", "Karim", "Noa", "Yael", "Amara", "Chidi", "Zanele",
    "Thabo", "Kwame", "Abena", "Nia", "Tariq", "Lucía", "Diego", "Valentina", "Santiago", "Camila", "João",
    "Beatriz", "Tiago", "Ana", "Pedro", "Freya", "Oskar", "Elif", "Can", "Mariam", "Davit", "Nino", "Giorgi",
    "Aroha", "Tane", "Kai", "Leilani", "Mia", "Noah", "Emma", "Liam", "Olivia", "Ethan", "Hana", "Tomás"};

constexpr std::array<std::string_view, 24> SUFFIXES = {
    "", "", "", "", "", "", " K.", " M.", " S.", " L.", " B.", " T.", "_pro", "77", "_x", "99", " R.", " D.",
    "2000", "_ace", " O.", "88", " F.", "_star"};

// A fraction in [0, 1) from a hash.
double Unit(std::uint64_t hash) { return static_cast<double>(hash >> 11) * 0x1.0p-53; }

} // namespace

// Each step can be undone, so different inputs never give the same output. Changing a constant
// changes the whole roster.
std::uint64_t RivalRoster::Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

RivalRoster::RivalRoster(std::uint64_t seed, int count) {
    std::set<std::string> taken;
    for (int i = 0; i < count; ++i) {
        const auto hash = Mix(seed * std::uint64_t{1000003} + static_cast<std::uint64_t>(i));
        std::string name(FIRST_NAMES[hash % FIRST_NAMES.size()]);
        name += SUFFIXES[(hash >> 20) % SUFFIXES.size()];
        // Names are unique per title: a repeated name gets a number.
        for (int n = 2; !taken.insert(name).second; ++n) {
            // The suffix is dropped for a number: for index 37 the first retry appends 2 * 10 + 7
            // = 27, the next 37, until the name is free.
            name = std::string(FIRST_NAMES[hash % FIRST_NAMES.size()]) + std::to_string(n * 10 + i % 10);
        }
        // Rival ids are ordinary 64-bit player ids; the top bit is kept clear so that they are positive.
        const auto id = static_cast<std::int64_t>(Mix(hash ^ 0x5a5a5a5aull) & 0x7fffffffffffffffull);
        _players.push_back({id, name, Mix(hash + 17)});
    }
}

std::int64_t RivalRoster::ValueAt(const RivalPlayer& rival, std::int64_t version, std::int64_t periodStart,
                                  std::int64_t periodLength, std::int64_t now) {
    const auto periodSeed = Mix(rival.Seed ^ Mix(static_cast<std::uint64_t>(version)));
    // Activity is skewed: most rivals play a little, a few play a lot.
    const double activity = Unit(periodSeed);
    // Squaring favours low counts: an activity of 0.5 gives 3 + 15 = 18 matches, and the range is
    // 3 to 62.
    const int matches = 3 + static_cast<int>(activity * activity * 60.0);
    std::int64_t value = 0;
    for (int k = 0; k < matches; ++k) {
        const auto matchHash = Mix(periodSeed + static_cast<std::uint64_t>(k) * std::uint64_t{0x632be59bd9b4e019});
        const auto at = periodStart + static_cast<std::int64_t>(Unit(matchHash) * static_cast<double>(periodLength));
        // Match times are fixed for the period and each match adds 10 to 100, so a score never
        // falls as time moves on within it.
        if (at <= now) {
            value += 10 + static_cast<std::int64_t>((matchHash >> 8) % 91);
        }
    }
    return value;
}

} // namespace twinspot::server
