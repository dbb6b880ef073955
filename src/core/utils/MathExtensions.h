#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace twinspot {

// A lazy view of the elements of a source whose key was not seen earlier in the same enumeration: the
// first element of each key, in source order. Each enumeration (each begin()) starts with no key seen.
template <std::ranges::view Source, class KeySelector>
class DistinctByView {
    using BaseIterator = std::ranges::iterator_t<Source>;
    using BaseSentinel = std::ranges::sentinel_t<Source>;
    using Key = std::remove_cvref_t<std::invoke_result_t<KeySelector&, std::ranges::range_reference_t<Source>>>;

public:
    class Iterator {
    public:
        using value_type = std::ranges::range_value_t<Source>;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;

        decltype(auto) operator*() const { return *_current; }
        Iterator& operator++() {
            ++_current;
            SkipSeen();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it._current == it._end; }

    private:
        friend class DistinctByView;

        Iterator(DistinctByView& view, BaseIterator current, BaseSentinel end)
            : _view(&view), _current(std::move(current)), _end(std::move(end)) {
            SkipSeen();
        }

        // Moves on to the next element whose key is new, remembering that key.
        void SkipSeen() {
            while (_current != _end && !_seen.insert(std::invoke(_view->_keySelector, *_current)).second) {
                ++_current;
            }
        }

        DistinctByView* _view = nullptr;
        BaseIterator _current{};
        BaseSentinel _end{};
        std::unordered_set<Key> _seen;
    };

    DistinctByView(Source source, KeySelector keySelector)
        : _source(std::move(source)), _keySelector(std::move(keySelector)) {}

    Iterator begin() { return Iterator(*this, std::ranges::begin(_source), std::ranges::end(_source)); }
    std::default_sentinel_t end() const { return {}; }

private:
    Source _source;
    KeySelector _keySelector;
};

namespace MathExtensions {

// The elements of `source` whose key was not seen before in this enumeration, computed lazily.
// An lvalue source is referred to (it must outlive the view); an rvalue source is moved into the view.
template <std::ranges::viewable_range Source, class KeySelector>
auto DistinctBy(Source&& source, KeySelector keySelector) {
    return DistinctByView<std::views::all_t<Source>, KeySelector>(std::views::all(std::forward<Source>(source)),
                                                                  std::move(keySelector));
}

} // namespace MathExtensions
} // namespace twinspot
