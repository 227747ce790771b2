#pragma once

#include "core/projekt.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"

#include <QTest>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace veltrix::test {

// The sample model on the test type set, with the settings and a recording reporter installed.
struct EditorModel
{
    ModelFixture fixture;
    std::unique_ptr<core::tprojekt> project = fixture.NewProject();

    EditorModel() { FillSampleModel(*project); }

    core::TTyp_sady &set() { return fixture.typeSet(); }
    RecordingReporter &reporter() { return fixture.reporter; }
    core::TEntita *entity(const char *name) const
    {
        for (core::TEntita *entity : project->entities)
            if (entity->Name == name)
                return entity;
        throw std::logic_error(std::string("no entity ") + name);
    }
    core::TAtribut *attribute(const char *name) const
    {
        for (core::TAtribut *attribute : project->attributes)
            if (attribute->Name == name)
                return attribute;
        throw std::logic_error(std::string("no attribute ") + name);
    }
    std::string dump() const
    {
        core::StringList lines;
        project->DumpTo(lines);
        std::string text;
        for (const auto &line : lines)
            text += line + "\n";
        return text;
    }
    // Every error message recorded so far, one per line.
    std::string errors() const
    {
        std::string text;
        for (const auto &entry : fixture.reporter.entries)
            if (!entry.question && entry.kind == core::MessageKind::Error)
                text += entry.text + "\n";
        return text;
    }
};

// The control of that object name, failing the test when the form lacks it.
template <class T> T *Control(QWidget &form, const char *name)
{
    T *control = form.findChild<T *>(name);
    if (!control)
        throw std::logic_error(std::string("no control ") + name);
    return control;
}

inline void Click(QWidget &form, const char *button)
{
    QTest::mouseClick(Control<QWidget>(form, button), Qt::LeftButton);
}

} // namespace veltrix::test
