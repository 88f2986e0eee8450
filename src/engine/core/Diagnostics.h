#pragma once
// Where the engine and the game report content and logic problems (a missing sprite, clip, text key or
// template, a use of an empty handle). The game keeps them quiet; tests and the developer tool count each
// one as a failure.

#include <functional>
#include <string>
#include <string_view>

namespace lb {

enum class ProblemKind {
    MissingAsset,     // sprite, texture, clip, sound, template or file
    MissingText,      // text key without a translation
    BadContent,       // malformed template, level, configuration or text file
    EmptyHandle,      // a callback used an object that no longer exists
    Logic,            // a rule of the game was broken
};

struct Problem {
    ProblemKind kind = ProblemKind::Logic;
    std::string where;    // file and line, or the object's path
    std::string message;
};

// Log levels of the game's own messages; they go to the log sink, which is silent by default.
enum class LogLevel { Info, Warning, Error };

class Diagnostics {
public:
    using ProblemSink = std::function<void(const Problem&)>;
    using LogSink = std::function<void(LogLevel, std::string_view)>;

    // Sinks belong to the running application; tests and the developer tool install counting ones.
    static void SetProblemSink(ProblemSink sink);
    static void SetLogSink(LogSink sink);

    static void Report(ProblemKind kind, std::string where, std::string message);
    static void Log(LogLevel level, std::string_view message);

    static int ProblemCount();
    static void ResetCount();
};

}  // namespace lb
