/*
 * Builds the one start-up description that StartRuntime reads on the first call, and returns it by
 * reference on every call. Each library, the pointer array, the name list and the description are
 * function-local statics, so the pointers and lists the description holds stay valid after return
 * for the whole process. They are constructed once, in the order written.
 */
#include "setup/ProgramStartup.h"

#include "platform/extcontrols/ExtendedControlsLibrary.h"
#include "platform/multithreading/MultithreadingLibrary.h"
#include "platform/osfunctions/OsFunctionsLibrary.h"
#include "platform/runtime/CoreLibrary.h"
#include "platform/specialfunctions/SpecialFunctionsLibrary.h"
#include "platform/uikit/UiKitLibrary.h"
#include "platform/zip/CompressionLibrary.h"
#include "setup/FileTypeAssociation.h"
#include "setup/RoutineTable.h"

namespace setup {

const platform::StartupDescription& ProgramStartup()
{
    // The libraries live as long as the process: the UI kit keeps GDI+ up for every window.
    static platform::CoreLibrary core;
    static platform::uikit::UiKitLibrary uiKit;
    static platform::extcontrols::ExtendedControlsLibrary extendedControls;
    static platform::osfunctions::OsFunctionsLibrary osFunctions;
    static platform::specialfunctions::SpecialFunctionsLibrary specialFunctions;
    static platform::zip::CompressionLibrary compression;
    static platform::multithreading::MultithreadingLibrary multithreading;
    // The order of this array is the libraries' start order, so moving an entry changes when that
    // library starts.
    static platform::SupportLibrary* const libraries[] = {
        &core, &uiKit, &extendedControls, &osFunctions, &specialFunctions, &compression, &multithreading,
    };
    static const platform::ExternalFunctionName functions[] = {kPathIsDirectory, kShellChangeNotify};
    static const platform::StartupDescription description{kWindowTemplates, libraries, functions, ProgramRoutines()};
    return description;
}

} // namespace setup
