#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace veltrix::core {
class TEntita;
class TRelace;
class TFreetext;
class TSubmodel;
class tprojekt;
} // namespace veltrix::core

class tf_design;

// The windows a design window opens but does not own: editors, catalog, generation, report and
// print windows. The program installs them at start; an empty entry leaves its command doing
// nothing. Every editor answers whether it was confirmed.
struct DesignHooks
{
    std::function<bool(tf_design &, veltrix::core::TEntita &)> editEntity;
    std::function<bool(tf_design &, veltrix::core::TRelace &)> editRelation;
    std::function<bool(tf_design &, veltrix::core::TFreetext &)> editFreeText;
    // The model's stamp and properties editor.
    std::function<bool(tf_design &)> editModelProperties;

    // The submodel list; confirmed when the user accepted its changes.
    std::function<bool(tf_design &)> submodels;
    // The properties of a submodel; the entities are offered as the members of a new one.
    std::function<bool(tf_design &, veltrix::core::TSubmodel &,
                       const std::vector<veltrix::core::TEntita *> &)>
        submodelProperties;

    std::function<void(tf_design &)> modelExplorer;
    // Shows the lines of the model check in the text window.
    std::function<void(tf_design &, const std::vector<std::string> &)> showCheckLines;
    std::function<void(tf_design &)> beforeAfterScripts;
    std::function<void(tf_design &)> generation;
    std::function<void(tf_design &)> conversion;
    std::function<void(tf_design &)> dictionary;
    std::function<void(tf_design &)> reports;
    // Print preview, or printing every page at once when direct.
    std::function<void(tf_design &, bool direct)> print;
    std::function<void(tf_design &)> galleryPaste;
    std::function<void(tf_design &)> galleryAdd;
    // The target-database choice of a new model: a type-set id, 0 when cancelled.
    std::function<std::uint16_t(QWidget *owner)> chooseTypeSet;
};

// The hooks in effect: the shipped windows until someone replaces them (tests install doubles).
DesignHooks &designHooks();
// The shipped windows: editors, submodel list, model explorer, dictionary, gallery.
DesignHooks DefaultDesignHooks();
