#include "designer/ui/design_hooks.h"

DesignHooks &designHooks()
{
    static DesignHooks hooks;
    return hooks;
}
