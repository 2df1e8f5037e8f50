/*
 * Fills a fresh SaveOptions from the settings store; when its key cannot be opened, the member
 * initialisers stand.
 */
#include "saveoptions.h"

#include "support/lmreg.h"

SaveOptions SaveOptions::ReadDefaults()
{
    SaveOptions options;
    CLmReg store;
    if (!store.OpenSaveOptionsKey())
        return options;
    options.publicType = store.ReadNumber(QStringLiteral("PublicType")).value_or(kNoneChosen);
    options.facebook = store.ReadNumber(QStringLiteral("FacebookSave")).value_or(0) != 0;
    return options;
}
