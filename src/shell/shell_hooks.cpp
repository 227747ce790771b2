/*
 * Holds the one ShellHooks object, created with empty entries on first use.
 */
#include "shell/shell_hooks.h"

ShellHooks &shellHooks()
{
    static ShellHooks hooks;
    return hooks;
}
