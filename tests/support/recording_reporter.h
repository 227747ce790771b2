#pragma once

#include "core/reporting.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrix::test {

// Records every message and question and answers questions from a script of replies.
// Installs itself for its lifetime. A question with no scripted reply fails the test run.
class RecordingReporter : public core::Reporter
{
public:
    struct Entry
    {
        core::MessageKind kind;
        std::string text;
        bool question;
    };

    RecordingReporter() { core::InstallReporter(this); }
    ~RecordingReporter() override { core::InstallReporter(nullptr); }
    RecordingReporter(const RecordingReporter &) = delete;
    RecordingReporter &operator=(const RecordingReporter &) = delete;

    void Reply(core::Answer answer) { replies.push_back(answer); }

    void Message(core::MessageKind kind, const std::string &text) override
    {
        entries.push_back({kind, text, false});
    }
    core::Answer Ask(core::MessageKind kind, const std::string &text, core::Buttons) override
    {
        entries.push_back({kind, text, true});
        if (replies.empty())
            throw std::logic_error("unexpected question: " + text);
        core::Answer answer = replies.front();
        replies.pop_front();
        return answer;
    }

    std::size_t count(core::MessageKind kind) const
    {
        std::size_t n = 0;
        for (const auto &entry : entries)
            n += (!entry.question && entry.kind == kind) ? 1 : 0;
        return n;
    }
    std::size_t questions() const
    {
        std::size_t n = 0;
        for (const auto &entry : entries)
            n += entry.question ? 1 : 0;
        return n;
    }

    std::vector<Entry> entries;
    std::deque<core::Answer> replies;
};

} // namespace veltrix::test
