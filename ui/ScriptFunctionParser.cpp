/*
 * Finds function declarations by looking at words, not by a full grammar. Words cuts the script at
 * blanks and comments, ParseScriptFunctions joins the words after each "function" until a ")"
 * appears, and SplitParams cuts the list between the parentheses at its commas. Because the words
 * are joined without blanks, spacing inside a declaration does not reach the names.
 */
#include "ui/ScriptFunctionParser.h"

namespace kel {

namespace {

bool IsSeparator(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// The words of the text with its comments removed; a comment also ends a word.
std::vector<std::string> Words(const std::string& script)
{
    std::vector<std::string> words;
    std::string word;
    auto endWord = [&] {
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script.compare(i, 2, "/*") == 0) {
            endWord();
            const std::size_t close = script.find("*/", i + 2);
            // An unclosed comment swallows the rest of the script; the word before it has already
            // been stored.
            if (close == std::string::npos)
                break;
            // Left on the closing "/", which the loop's own step then passes.
            i = close + 1;
        } else if (IsSeparator(script[i])) {
            endWord();
        } else {
            word += script[i];
        }
    }
    endWord();
    return words;
}

std::vector<std::string> SplitParams(const std::string& list)
{
    std::vector<std::string> params;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        // Empty entries are dropped: "a,,b" gives two parameters and an empty list gives none.
        if (end > start)
            params.push_back(list.substr(start, end - start));
        if (comma == std::string::npos)
            return params;
        start = comma + 1;
    }
}

} // namespace

std::vector<ScriptFunction> ParseScriptFunctions(const std::string& script)
{
    const std::vector<std::string> words = Words(script);
    std::vector<ScriptFunction> functions;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "function")
            continue;
        // The declaration runs over the following words up to its ")".
        std::string head;
        // For "function foo(a, b)" the head grows from "foo(a," to "foo(a,b)" and stops there.
        std::size_t j = i + 1;
        for (; j < words.size() && head.find(')') == std::string::npos; ++j)
            head += words[j];
        const std::size_t open = head.find('(');
        const std::size_t close = head.find(')');
        if (close == std::string::npos)
            break;
        // The walk resumes after the last word joined, since the loop adds the 1 back.
        i = j - 1;
        if (open == std::string::npos || open > close || open == 0)
            continue;
        functions.push_back({head.substr(0, open), SplitParams(head.substr(open + 1, close - open - 1))});
    }
    return functions;
}

} // namespace kel
