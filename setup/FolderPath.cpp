#include "setup/FolderPath.h"

#include "platform/text/TextCommands.h"

namespace setup {

bool EndsInSeparator(const platform::Text& folder)
{
    using namespace platform;
    // The split steps over double-byte characters; a marker after the text is the last
    // element alone exactly when a real separator stands before it.
    const TextArray parts = SplitText(JoinTexts(folder, "|"), "\\");
    return parts.Count() > 1 && CompareTexts(parts.Item(parts.Count()), "|") == 0;
}

} // namespace setup
