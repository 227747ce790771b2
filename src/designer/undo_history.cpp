#include "designer/undo_history.h"

#include "core/model_file.h"
#include "core/stream.h"

#include <algorithm>

namespace veltrix::designer {

std::string UndoHistory::Snapshot(core::tprojekt &project)
{
    core::StreamWriter stream;
    core::WriteModel(project, stream, false);
    return stream.bytes();
}

std::unique_ptr<core::tprojekt> UndoHistory::Restore(const std::string &bytes, const core::tprojekt &like)
{
    auto restored = std::make_unique<core::tprojekt>();
    core::StreamReader stream(bytes);
    core::ReadModel(*restored, stream);
    restored->fileName = like.fileName;
    restored->fileLockFlag = like.fileLockFlag;
    return restored;
}

UndoHistory::Step UndoHistory::Difference(const std::string &current, const std::string &other,
                                          const std::string &name)
{
    const std::size_t shorter = std::min(current.size(), other.size());
    const auto firstDifference =
        std::mismatch(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(shorter), other.begin());
    const std::size_t prefix = static_cast<std::size_t>(firstDifference.first - current.begin());
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           current[current.size() - 1 - suffix] == other[other.size() - 1 - suffix])
        ++suffix;
    return {name, prefix, suffix, other.substr(prefix, other.size() - prefix - suffix)};
}

std::string UndoHistory::Apply(const std::string &current, const Step &step)
{
    std::string other;
    other.reserve(step.prefix + step.middle.size() + step.suffix);
    other.append(current, 0, step.prefix);
    other.append(step.middle);
    other.append(current, current.size() - step.suffix, step.suffix);
    return other;
}

void UndoHistory::Reset(core::tprojekt &project)
{
    m_undo.clear();
    m_redo.clear();
    m_current = Snapshot(project);
    m_position = 0;
    m_savedPosition = 0;
}

void UndoHistory::Commit(core::tprojekt &project, const std::string &name)
{
    std::string now = Snapshot(project);
    m_undo.push_back(Difference(now, m_current, name));
    m_current = std::move(now);
    m_redo.clear();
    if (m_savedPosition > m_position)
        m_savedPosition = -1;
    ++m_position;
    Trim();
}

void UndoHistory::Amend(core::tprojekt &project)
{
    std::string now = Snapshot(project);
    // The steps next to the current state are kept relative to it.
    for (std::deque<Step> *steps : {&m_undo, &m_redo})
        if (!steps->empty())
            steps->back() = Difference(now, Apply(m_current, steps->back()), steps->back().name);
    m_current = std::move(now);
}

std::unique_ptr<core::tprojekt> UndoHistory::Undo(const core::tprojekt &like)
{
    if (m_undo.empty())
        return nullptr;
    std::string before = Apply(m_current, m_undo.back());
    m_redo.push_back(Difference(before, m_current, m_undo.back().name));
    m_undo.pop_back();
    m_current = std::move(before);
    --m_position;
    return Restore(m_current, like);
}

std::unique_ptr<core::tprojekt> UndoHistory::Redo(const core::tprojekt &like)
{
    if (m_redo.empty())
        return nullptr;
    std::string after = Apply(m_current, m_redo.back());
    m_undo.push_back(Difference(after, m_current, m_redo.back().name));
    m_redo.pop_back();
    m_current = std::move(after);
    ++m_position;
    return Restore(m_current, like);
}

std::size_t UndoHistory::Bytes() const
{
    std::size_t total = m_current.size();
    for (const Step &step : m_undo)
        total += step.middle.size();
    for (const Step &step : m_redo)
        total += step.middle.size();
    return total;
}

void UndoHistory::Trim()
{
    while (m_undo.size() > kMinimumSteps && Bytes() > kByteBudget) {
        m_undo.pop_front();
        // The saved state, if it was that old, can no longer be reached by undoing.
        if (m_savedPosition >= 0 && m_savedPosition < m_position - static_cast<long>(m_undo.size()))
            m_savedPosition = -1;
    }
}

} // namespace veltrix::designer
