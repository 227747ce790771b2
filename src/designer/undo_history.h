#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace veltrix::core {
class tprojekt;
}

namespace veltrix::designer {

// Undo and redo of a model by snapshots of its own serialised form, exact by construction
// (migrated keys included). Only the model as it is now is kept whole; each step keeps the span
// of bytes in which its neighbour differs, which is small for the usual edits even on big models.
class UndoHistory
{
public:
    // At least this many steps are kept; beyond it, steps go once their bytes pass the budget.
    static constexpr std::size_t kMinimumSteps = 100;
    static constexpr std::size_t kByteBudget = std::size_t{256} << 20;

    // Forgets every step; the model as it is now is the saved state.
    void Reset(core::tprojekt &project);
    // Records a change just made to the model under a name for the menu.
    void Commit(core::tprojekt &project, const std::string &name);
    // Takes in a change that is no step of its own (a view setting), so that undoing the next
    // step does not take it back.
    void Amend(core::tprojekt &project);
    // Whether the model now is the state last marked saved.
    bool AtSavedState() const { return m_savedPosition == m_position; }
    void MarkSaved() { m_savedPosition = m_position; }

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::string UndoName() const { return CanUndo() ? m_undo.back().name : std::string(); }
    std::string RedoName() const { return CanRedo() ? m_redo.back().name : std::string(); }
    // A new project holding the model before the last change (or after the last undone one);
    // nullptr when there is nothing to undo or redo.
    // The new project takes the file name and lock choice of `like`, the project it replaces.
    std::unique_ptr<core::tprojekt> Undo(const core::tprojekt &like);
    std::unique_ptr<core::tprojekt> Redo(const core::tprojekt &like);
    std::size_t Steps() const { return m_undo.size(); }
    std::size_t Bytes() const;

    // The model's serialised form, leaving its modification date as it was.
    static std::string Snapshot(core::tprojekt &project);
    static std::unique_ptr<core::tprojekt> Restore(const std::string &bytes, const core::tprojekt &like);

private:
    // Another state of the model as the bytes that differ from the current one: the other state
    // is current[0, prefix) + middle + the last `suffix` bytes of current.
    struct Step
    {
        std::string name;
        std::size_t prefix = 0;
        std::size_t suffix = 0;
        std::string middle;
    };
    static Step Difference(const std::string &current, const std::string &other, const std::string &name);
    static std::string Apply(const std::string &current, const Step &step);
    void Trim();

    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    std::string m_current;
    // Position in the history: steps done since Reset, less those undone; the saved position may
    // become unreachable (-1) when the steps leading to it are dropped.
    long m_position = 0;
    long m_savedPosition = 0;
};

} // namespace veltrix::designer
