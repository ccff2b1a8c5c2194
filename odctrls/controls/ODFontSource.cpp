/*
 * Walks up from the control's parent to the nearest dialog and takes its font, falling back to the
 * direct parent and then to the default icon-title source.
 */
#include "odctrls/controls/ODFontSource.h"

namespace {

constexpr const char* kDialogClass = "#32770";
// A guard against a tree that loops back on itself.
constexpr int kMaxDepth = 256;

} // namespace

ODFontSource ODChooseFontSource(const ODWindowTree& tree, ODWindowTree::Handle control)
{
    ODFontSource source;
    const ODWindowTree::Handle parent = tree.Parent(control);
    ODWindowTree::Handle walk = parent;
    for (int depth = 0; walk != 0 && depth < kMaxDepth; ++depth, walk = tree.Parent(walk)) {
        if (tree.ClassName(walk) != kDialogClass)
            continue;
        if (tree.HasFont(walk)) {
            source.kind = ODFontSource::kWindow;
            source.window = walk;
            return source;
        }
        // The nearest dialog ends the walk even without a font; a dialog further out is not asked.
        break;
    }
    const ODWindowTree::Handle asked = parent != 0 ? parent : control;
    if (asked != 0 && tree.HasFont(asked)) {
        source.kind = ODFontSource::kWindow;
        source.window = asked;
    }
    return source;
}
