#pragma once

#include <functional>

class Tf_mdimain;

// The reverse-engineering windows the main window's menu opens. Each runs modally and hands the
// model it built to the main window's ShowProject. An empty entry leaves its menu item disabled.
struct ShellHooks
{
    std::function<void(Tf_mdimain &)> interbaseBde;
    std::function<void(Tf_mdimain &)> interbaseNative;
    std::function<void(Tf_mdimain &)> paradoxBde;
    std::function<void(Tf_mdimain &)> mssqlOdbc;
    std::function<void(Tf_mdimain &)> mssqlNative;
    std::function<void(Tf_mdimain &)> oracleOdbc;
    std::function<void(Tf_mdimain &)> oracleNative;
    // The readers that connect to their database themselves.
    std::function<void(Tf_mdimain &)> sqlite;
    std::function<void(Tf_mdimain &)> mysql;
    std::function<void(Tf_mdimain &)> postgresql;
};

ShellHooks &shellHooks();
