// The windows a design window opens, as the program ships them.
#include "designer/ui/design.h"
#include "designer/ui/design_hooks.h"

#include "catalogs/entity_tree.h"
#include "catalogs/galer.h"
#include "catalogs/slovnik.h"
#include "catalogs/submodely.h"
#include "catalogs/submodely_edit.h"
#include "editors/entita_edit.h"
#include "editors/freetext_edit.h"
#include "editors/razitko.h"
#include "editors/relace_edit.h"

#include "core/projekt.h"
#include "core/tglobal.h"

using namespace veltrix;

// Fills the table with lambdas that each open one window on the caller's project. The commands
// test a hook before calling it, so one that is left empty simply makes its command do nothing.
DesignHooks DefaultDesignHooks()
{
    DesignHooks hooks;
    hooks.editEntity = [](tf_design &window, core::TEntita &entity) {
        Tf_entita_view editor(window.Project(), entity, &window);
        editor.exec();
        // The answer comes from the editor's own confirmed flag, not from the result of exec.
        // EditObject commits only when it is true.
        return editor.confirmed();
    };
    hooks.editRelation = [](tf_design &window, core::TRelace &relation) {
        Tf_relace_edit editor(window.Project(), relation, &window);
        editor.exec();
        return editor.confirmed();
    };
    hooks.editFreeText = [](tf_design &window, core::TFreetext &text) {
        Tf_freetext_edit editor(window.Project(), text, &window);
        editor.exec();
        return editor.confirmed();
    };
    hooks.editModelProperties = [](tf_design &window) {
        Tf_razitko editor(window.Project(), window.Project().stamp, &window);
        editor.exec();
        return editor.confirmed();
    };
    hooks.submodels = [](tf_design &window) {
        catalogs::Tf_submodely submodels(&window, window.Project());
        return submodels.exec() == QDialog::Accepted;
    };
    hooks.submodelProperties = [](tf_design &window, core::TSubmodel &submodel,
                                  const std::vector<core::TEntita *> &members) {
        core::tprojekt &project = window.Project();
        // The editor works on copies of the items of all submodels, so a cancelled edit leaves the
        // project's own items as they were.
        catalogs::SubmodelItems items = project.CopyAllSubmodelItems();
        // A vector of plain pointers does not convert to one of const pointers, so it is copied
        // element by element.
        const std::vector<const core::TEntita *> chosen(members.begin(), members.end());
        auto editor =
            members.empty()
                ? std::make_unique<catalogs::Tf_submodely_edit>(&window, project, items, submodel)
                : std::make_unique<catalogs::Tf_submodely_edit>(&window, project, items, submodel, chosen);
        if (editor->exec() != QDialog::Accepted)
            return false;
        // The editor handed back every item, this submodel's as edited.
        project.submodelItems.Clear();
        for (auto &item : items)
            project.submodelItems.Add(std::move(item));
        // Done once all the items are back, so the last OID matches the new content of the list.
        project.submodelItems.RecalcLastOID();
        return true;
    };
    hooks.modelExplorer = [](tf_design &window) { catalogs::ShowModelExplorer(window.Project(), &window); };
    hooks.dictionary = [](tf_design &window) { catalogs::ShowDictionary(window.Project(), &window); };
    hooks.galleryPaste = [](tf_design &window) {
        catalogs::InsertFromGallery(window.Project(), &window, [&window](core::TSchranka &content) {
            window.PasteContent(content, false);
        });
    };
    hooks.galleryAdd = [](tf_design &window) {
        // The gallery takes its content from the shared clipboard, so the selection must be copied
        // there first. A later paste sees that content too.
        window.CopySelection();
        catalogs::AddToGallery(core::Global().schranka, &window);
    };
    return hooks;
}
