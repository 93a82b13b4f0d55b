/*
 * Pairs each handler that the window templates may bind with the name a template uses for it, in
 * one array built on the first call. ProgramRoutines returns a span over that static array, so the
 * span stays valid for the life of the process.
 */
#include "setup/RoutineTable.h"

#include "setup/Handlers.h"

#include <array>

namespace setup {

std::span<const platform::NamedRoutine> ProgramRoutines()
{
    using platform::Routine;
    // std::array deduces its element type and its count, 14, from the rows. A new handler needs
    // only a new row here, and the span grows with it.
    static const std::array routines{
        Routine("OnMainWindowCreated", OnMainWindowCreated),
        Routine("OnMainWindowCloseQuery", OnMainWindowCloseQuery),
        Routine("OnInstallButtonClicked", OnInstallButtonClicked),
        Routine("OnPanelLinkReleased", OnPanelLinkReleased),
        Routine("OnFolderEditChanged", OnFolderEditChanged),
        Routine("OnBrowseButtonClicked", OnBrowseButtonClicked),
        Routine("OnAgreeBoxClicked", OnAgreeBoxClicked),
        Routine("OnTitleLabelMouseDown", OnTitleLabelMouseDown),
        Routine("OnClosePictureMouseEnter", OnClosePictureMouseEnter),
        Routine("OnClosePictureMouseLeave", OnClosePictureMouseLeave),
        Routine("OnClosePictureMouseDown", OnClosePictureMouseDown),
        Routine("OnClosePictureMouseUp", OnClosePictureMouseUp),
        Routine("OnLicenceLinkReleased", OnLicenceLinkReleased),
        Routine("OnLicenceWindowResized", OnLicenceWindowResized),
    };
    return routines;
}

} // namespace setup
