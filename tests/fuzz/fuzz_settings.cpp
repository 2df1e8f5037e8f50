// The per-user settings file, as every value the editor and the updater read finds it.
#include "scratchfolder.h"
#include "support/lmreg.h"
#include "support/settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder scratch;
    scratch.fresh(QStringLiteral("config/lumetra"));
    if (!scratch.write(QStringLiteral("config/lumetra/settings.json"), data, size))
        return 0;
    CLmReg reg;
    if (!reg.OpenAppKey())
        return 0;
    double x = 0;
    double y = 0;
    if (reg.ReadPixelPerMilli(x, y) && (x <= 0 || y <= 0))
        __builtin_trap(); // a calibration is both values above 0
    reg.ReadString(QStringLiteral("UserID"));
    reg.ReadProtectedString(QStringLiteral("UserPW"));
    reg.ReadMonitorInch();
    reg.ReadNumber(QStringLiteral("AppVersion"));
    if (reg.OpenSaveOptionsKey())
        reg.ReadNumber(QStringLiteral("PublicType"));
    return 0;
}
