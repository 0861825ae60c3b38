/*
 * Parses JSON text under a nesting limit and turns failures into one-line errors that name the
 * place. While the parser runs, a callback mirrors its open lists and objects on a stack, which
 * gives both the depth and the JSON pointer if the limit is passed. A separate walk applies a
 * caller's own limit to an already parsed value, using an explicit stack so that depth can't
 * exhaust the call stack.
 */
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Escapes in one pass, so the tilde it adds for a slash isn't escaped again: key "a/b~c" becomes
// "/a~1b~0c".
std::string pointerSegment(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Where the parser is, one entry per open list or object, so that a too-deep value can be
// named by its JSON pointer.
class DepthWatch {
public:
    struct TooDeep {
        std::string path;
    };

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Checked before the push, so 1000 open levels pass and the 1001st throws, with
                // the path of the value about to open.
                if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) throw TooDeep{path()};
                open_.push_back({event == E::array_start, 0, {}});
                break;
            case E::key:
                open_.back().key = parsed.get<std::string>();
                break;
            case E::object_end:
            case E::array_end:
                open_.pop_back();
                // The closed container was itself an element of its parent, so the parent's index
                // moves on only after the pop.
                nextElement();
                break;
            case E::value:
                nextElement();
                break;
        }
        return true;
    }

private:
    struct Open {
        bool array;
        std::size_t index;
        std::string key;
    };

    void nextElement() {
        // The index counts finished elements, which makes it the position of the one being read;
        // objects rely on their latest key instead.
        if (!open_.empty() && open_.back().array) ++open_.back().index;
    }
    std::string path() const {
        std::string out;
        for (const Open& o : open_)
            out += o.array ? "/" + std::to_string(o.index) : pointerSegment(o.key);
        return out;
    }

    std::vector<Open> open_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while
// parsing value - invalid literal; last read: '...'" without its prefix, and with the
// text it last read (a whole unterminated string, perhaps) cut short.
std::string parseErrorText(std::string what) {
    if (!what.empty() && what[0] == '[')
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    const std::string lastRead = "last read: '";
    const auto from = what.find(lastRead);
    if (from == std::string::npos) return what;
    const auto start = from + lastRead.size();
    auto end = what.rfind("'; ");
    // Searches from the back because the quoted text may itself contain the closing pattern.
    // Without a trailing clause, the quote runs to the end, less its final quote mark.
    if (end == std::string::npos || end < start) end = what.size() - (what.back() == '\'' ? 1 : 0);
    return what.substr(0, start) + excerpt(std::string_view(what).substr(start, end - start)) +
           what.substr(end);
}

}  // namespace

std::string nestsDeeperThan(int levels) {
    return "nests deeper than " + std::to_string(levels) + " levels";
}

DataResult parseJsonText(std::string_view text, const std::string& file, Json& out) {
    DepthWatch watch;
    try {
        out = Json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const DepthWatch::TooDeep& deep) {
        return DataError{file, deep.path, nestsDeeperThan(kMaxJsonDepth)};
    } catch (const Json::exception& e) {
        return DataError{file, "", "not valid JSON: " + parseErrorText(e.what())};
    }
    return std::nullopt;
}

std::optional<std::string> deeperThan(const Json& value, int maxDepth) {
    struct Step {
        const Json* value;
        std::size_t next;  // the child to visit next
        Json::const_iterator it;
        std::string segment;  // where value sits in its parent
    };
    if (!value.is_structured()) return std::nullopt;
    std::vector<Step> stack;
    stack.push_back({&value, 0, value.cbegin(), ""});
    while (!stack.empty()) {
        if (stack.size() > static_cast<std::size_t>(maxDepth)) {
            std::string path;
            // Skips the root, whose segment is empty: with maxDepth 1, [5, [6]] gives "/1".
            for (std::size_t i = 1; i < stack.size(); ++i) path += stack[i].segment;
            return path;
        }
        Step& top = stack.back();
        if (top.it == top.value->cend()) {
            stack.pop_back();
            continue;
        }
        const Json& child = *top.it;
        std::string segment =
            top.value->is_array() ? "/" + std::to_string(top.next) : pointerSegment(top.it.key());
        // Advance before the push below: growing the vector can invalidate the reference top.
        ++top.it;
        ++top.next;
        if (child.is_structured()) stack.push_back({&child, 0, child.cbegin(), std::move(segment)});
    }
    return std::nullopt;
}

std::string jsonExcerpt(const Json& value) {
    // The replace handler substitutes invalid UTF-8, where the default one would throw while an
    // error message is being built.
    return excerpt(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
