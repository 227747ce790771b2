/*
 * Keeps one shared, changeable hook table, filled with defaults on first use.
 */
#include "designer/ui/design_hooks.h"

DesignHooks &designHooks()
{
    static DesignHooks hooks = DefaultDesignHooks();
    return hooks;
}
