#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrix::core {
class tprojekt;
}

namespace veltrix::designer {

// Undo and redo of a model by snapshots of its own serialised form, exact by construction
// (migrated keys included). The model as it is now is kept whole, one record per object; each
// step keeps only the records in which its neighbour state differs, so a move or a relation costs
// a few records even on big models, and undoing it puts back just those objects.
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

    // What an undo or redo did to the project handed in.
    struct Outcome
    {
        // False when there was nothing to undo or redo.
        bool done = false;
        // Set when the step reached the project's own settings: this new project holds the model
        // and replaces the one handed in. Otherwise the objects were put back in that project.
        std::unique_ptr<core::tprojekt> replacement;
    };
    Outcome Undo(core::tprojekt &project);
    Outcome Redo(core::tprojekt &project);
    std::size_t Steps() const { return m_undo.size(); }
    std::size_t Bytes() const;

    // A new project read from a whole serialised model, with the file name and lock choice of `like`.
    static std::unique_ptr<core::tprojekt> Restore(const std::string &bytes, const core::tprojekt &like);

private:
    // A model as its project settings and one record per object, list by list in file order.
    struct State
    {
        std::string head;
        std::vector<std::vector<std::string>> lists;
    };
    // One list of another state: the current records [0, prefix) + middle + the last `suffix`.
    struct ListChange
    {
        std::size_t list = 0;
        std::size_t prefix = 0;
        std::size_t suffix = 0;
        std::vector<std::string> middle;
    };
    struct Step
    {
        std::string name;
        std::optional<std::string> head;
        std::vector<ListChange> lists;
    };
    static State Capture(core::tprojekt &project);
    static std::string Join(const State &state);
    static Step Difference(const State &current, const State &other, const std::string &name);
    static Step Difference(const State &current, const std::string &otherHead,
                           const std::function<const std::vector<std::string> &(std::size_t)> &otherList,
                           const std::string &name);
    // Turns the current state into the step's other state and answers the step back.
    static Step Apply(State &current, Step step);
    static std::size_t StepBytes(const Step &step);
    Outcome Move(std::deque<Step> &from, std::deque<Step> &to, core::tprojekt &project);
    void Trim();

    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    State m_current;
    // Position in the history: steps done since Reset, less those undone; the saved position may
    // become unreachable (-1) when the steps leading to it are dropped.
    long m_position = 0;
    long m_savedPosition = 0;
};

} // namespace veltrix::designer
