/*
 * Sends each line to standard output and the attached sinks; Log forwards to the installed Logger,
 * or straight to stdout when there is none. LogCapture is itself a sink, registered in its
 * constructor and removed in its destructor, so its Logger must outlive it. The installed Logger
 * is not owned here.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
Logger* gCurrent = nullptr;
}

void Logger::write(std::string_view line) {
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // By index: a sink may add another sink while it is being called.
    for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i].second(line);
}

void Logger::writeOnce(std::string_view key, std::string_view line) {
    if (told_.contains(key)) return;
    // Recorded before writing, so a sink that reports the same key again returns at once instead
    // of recursing.
    told_.emplace(key);
    write(line);
}

int Logger::addSink(Sink sink) {
    // Ids only count up and are not reused, so a stale id removes nothing.
    sinks_.emplace_back(nextId_, std::move(sink));
    return nextId_++;
}

void Logger::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

Logger* Logger::current() { return gCurrent; }
void Logger::setCurrent(Logger* logger) { gCurrent = logger; }

void Log::write(std::string_view line) {
    if (Logger* l = Logger::current()) {
        l->write(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}

void Log::writeOnce(std::string_view key, std::string_view line) {
    if (Logger* l = Logger::current()) {
        l->writeOnce(key, line);
    } else {
        write(line);
    }
}

LogCapture::LogCapture(Logger& logger)
    : logger_(logger),
      id_(logger.addSink([this](std::string_view l) { lines_.emplace_back(l); })) {}

LogCapture::~LogCapture() { logger_.removeSink(id_); }

bool LogCapture::contains(std::string_view line) const {
    // Matches a whole line, not part of one.
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
