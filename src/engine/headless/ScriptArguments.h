#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace twinspot {

// The words of one script line: the command's name, then its arguments. The checks give the messages
// every command of the language uses for a bad line.
class ScriptArguments {
public:
    // `rest` is the line after the name as written (spaces inside kept, the ends trimmed).
    explicit ScriptArguments(std::vector<std::string> words, std::string rest = {})
        : _words(std::move(words)), _rest(std::move(rest)) {}

    const std::string& Name() const { return _words.front(); }
    // The arguments after the name.
    std::size_t Count() const { return _words.size() - 1; }
    // Argument `index`, counted from 1 (0 is the name).
    const std::string& operator[](std::size_t index) const { return _words[index]; }
    // Everything after the name, for an argument that may hold spaces.
    const std::string& Rest() const { return _rest; }

    // False with "'NAME' expects USAGE" unless the line has exactly `wanted` arguments.
    bool Expect(std::size_t wanted, const char* usage, std::string& error) const;
    // False with "'WORD' is not WHAT" unless argument `index` is a finite number.
    bool Number(std::size_t index, double& value, const char* what, std::string& error) const;

private:
    std::vector<std::string> _words;
    std::string _rest;
};

} // namespace twinspot
