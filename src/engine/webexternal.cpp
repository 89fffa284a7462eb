/*
 * Creates the page-facing object on first use and keeps it until the program ends.
 */
#include "webexternal.h"

CWebExternal *CWebExternal::Instance()
{
    static CWebExternal *instance = new CWebExternal;
    return instance;
}
