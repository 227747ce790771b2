#pragma once

#include "core/typ_sady.h"

#include <cstdint>
#include <string>

namespace veltrix::core {

// The process-wide settings object: every user preference, read from the settings file at start.
// Members are named after their keys (a blank in a key becomes '_').
class tglobal
{
public:
    tglobal();

    // directory
    std::string files;
    std::string defs;
    std::string bitmaps;
    std::string filescript = "script.sql";
    std::string filereport = "report.txt";
    std::string filegaller = "trivane.dfg";
    std::string filedef;
    std::string extedit;
    bool LockFiles = false;
    // desktop
    bool tracking = true;
    bool delphistyle = true;
    bool pagevisible = true;
    std::uint8_t edit = 0;
    std::uint8_t whatview = 1;
    std::uint8_t synchronAtr = 0;
    bool showrel = true;
    std::int32_t defaultcolor = static_cast<std::int32_t>(0x80000001u);
    std::int32_t zoom = 100;
    bool toolbar1 = true;
    bool toolbar2 = true;
    std::uint8_t toolbarpos = 1;
    bool beta = false;
    std::string EditorFontName = "courier";
    std::int32_t EditorFontSize = 10;
    // printer
    bool printcolor = false;
    // user
    std::string username;
    std::string company;
    // integ
    std::uint8_t parent_update = 0;
    std::uint8_t parent_delete = 0;
    std::uint8_t child_insert = 0;
    std::uint8_t child_update = 0;
    // report
    bool ent_sum = true;
    bool atr_sum = true;
    bool rel_sum = true;
    bool dict_sum = true;
    bool ent_det = false;
    bool atr_det = false;
    bool rel_det = false;
    bool dict_det = false;
    // namerules
    std::string ruletablename = "%entname%";
    std::string rulecolname = "%atrname%";
    std::string ruledictname = "%dictname%";
    // SyntaxHighlight
    bool HighLight = true;
    std::int32_t ColorComment = 0x008000;
    std::int32_t ColorString = 0xFF0000;

    // Not stored.
    bool confirmDiscard = true;
    bool typeSetFileMissing = false;

    // The type sets of the definitions file, for the whole run.
    tlist_sady sady;
};

// The one settings object of the process. Programs install theirs at start; until then (and in
// tests that install none) a default-valued instance answers.
tglobal &Global();
void InstallGlobal(tglobal *settings);

} // namespace veltrix::core
