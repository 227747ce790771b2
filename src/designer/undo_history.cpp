#include "designer/undo_history.h"

#include "core/model_file.h"
#include "core/stream.h"

namespace veltrix::designer {

std::string UndoHistory::Snapshot(core::tprojekt &project)
{
    const double modified = project.stamp.Modified;
    core::StreamWriter stream;
    core::WriteModel(project, stream);
    project.stamp.Modified = modified;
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
    m_undo.push_back({name, std::move(m_current)});
    m_current = Snapshot(project);
    m_redo.clear();
    if (m_savedPosition > m_position)
        m_savedPosition = -1;
    ++m_position;
    Trim();
}

std::unique_ptr<core::tprojekt> UndoHistory::Undo(const core::tprojekt &like)
{
    if (m_undo.empty())
        return nullptr;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back({step.name, std::move(m_current)});
    m_current = std::move(step.before);
    --m_position;
    return Restore(m_current, like);
}

std::unique_ptr<core::tprojekt> UndoHistory::Redo(const core::tprojekt &like)
{
    if (m_redo.empty())
        return nullptr;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back({step.name, std::move(m_current)});
    m_current = std::move(step.before);
    ++m_position;
    return Restore(m_current, like);
}

std::size_t UndoHistory::Bytes() const
{
    std::size_t total = m_current.size();
    for (const Step &step : m_undo)
        total += step.before.size();
    for (const Step &step : m_redo)
        total += step.before.size();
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
