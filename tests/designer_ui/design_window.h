#pragma once

#include "designer/graph_entita.h"
#include "designer/graph_relace.h"
#include "designer/graphcontext2.h"
#include "designer/ui/design.h"
#include "designer/ui/design_hooks.h"
#include "platform/ui/mvpanel.h"
#include "support/model_fixture.h"

#include "core/projekt.h"

#include <QPointer>
#include <QTest>
#include <functional>

#include <memory>

// A design window on a new project of the test type set, shown offscreen, with helpers that
// work it with the mouse.
struct DesignWindow : veltrix::test::ModelFixture
{
    // seed fills the project before the window opens (the window's undo history starts there).
    explicit DesignWindow(const std::function<void(DesignWindow &, veltrix::core::tprojekt &)> &seed = {})
    {
        designHooks() = DesignHooks{};
        auto made = NewProject();
        if (seed)
            seed(*this, *made);
        window = tf_design::OpenProjectWindow(nullptr, std::move(made));
        window->resize(900, 700);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        panel = window->Panel();
    }
    ~DesignWindow()
    {
        if (window)
            window->ForceClose();
        designHooks() = DesignHooks{};
    }

    veltrix::core::tprojekt &project() const { return window->Project(); }
    veltrix::designer::tgraphcontext2 &context() const { return window->Context(); }

    // Places an entity at a panel point and names it.
    veltrix::core::TEntita &place(QPoint at, const std::string &name, bool withKey = true)
    {
        window->SetTool(tf_design::kEntity);
        QTest::mouseClick(panel, Qt::LeftButton, {}, at);
        veltrix::core::TEntita &entity = *project().entities.Items(project().entities.Count() - 1);
        entity.SetName(name);
        if (withKey) {
            auto key = project().attributes.NewItem();
            key->SetName(name + "_id");
            key->oidEnt = entity.OID;
            key->AtrPK = true;
            key->oidType = kInteger;
            project().attributes.Add(std::move(key));
        }
        context().ComposeAllTexts();
        context().Recalc();
        return entity;
    }

    // An entity with a primary key at a stored position, for seeding.
    veltrix::core::TEntita &seedEntity(veltrix::core::tprojekt &into, const std::string &name, int x, int y)
    {
        veltrix::core::TEntita &entity = *into.AddEntity();
        entity.SetName(name);
        entity.Position = {x, y};
        auto key = into.attributes.NewItem();
        key->SetName(name + "_id");
        key->oidEnt = entity.OID;
        key->AtrPK = true;
        key->oidType = kInteger;
        into.attributes.Add(std::move(key));
        return entity;
    }

    // Customer, Orders (a little lower) and Item (below Customer), each with a key.
    static std::function<void(DesignWindow &, veltrix::core::tprojekt &)> threeEntities()
    {
        return [](DesignWindow &w, veltrix::core::tprojekt &p) {
            w.seedEntity(p, "Customer", 40, 40);
            w.seedEntity(p, "Orders", 300, 60);
            w.seedEntity(p, "Item", 40, 300);
        };
    }

    veltrix::core::TEntita *entity(const std::string &name) const
    {
        for (veltrix::core::TEntita *e : project().entities)
            if (e->Name == name)
                return e;
        return nullptr;
    }

    veltrix::designer::tgraph_entita *box(const veltrix::core::TEntita &entity) const
    {
        for (veltrix::designer::tgraph_entita *b : context().EntityBoxes())
            if (&b->entity == &entity)
                return b;
        return nullptr;
    }

    // A point inside the entity's box, in panel pixels.
    QPoint inside(const veltrix::core::TEntita &entity) const
    {
        const veltrix::designer::tgraph_entita *b = box(entity);
        return {context().ToDeviceX(b->left + 8), context().ToDeviceY(b->top + 6)};
    }

    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(panel, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(panel, (from + to) / 2);
        QTest::mouseMove(panel, to);
        QTest::mouseRelease(panel, Qt::LeftButton, modifiers, to);
    }

    std::vector<std::string> dump() const
    {
        std::vector<std::string> lines;
        project().DumpTo(lines);
        return lines;
    }

    QPointer<tf_design> window;
    TMvpanel *panel = nullptr;
};
