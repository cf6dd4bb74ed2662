#pragma once

class QTextEdit;
class QWidget;
class UiServices;

// Clickable web addresses in a rich-text view.
//
// While attached, the module finds web addresses in the view's text, also in
// text inserted or edited later, and shows each underlined, with the hand
// pointer over it. The underline lives in the view's layout only: the
// document, its formats and its undo history stay exactly as composed or
// typed, so printing and undo see no trace of the links. A filter in front of
// the view's viewport watches the mouse: a left button press on an address
// hands it to the browser through UiServices::openUrl, once per click. The
// second press of a double click, moves, releases and other buttons open
// nothing. The filter never consumes an event, so the view still places its
// cursor and selects text as usual.
//
// The module serves one view at a time. A second EnableLinkDetection while a
// view is attached, for the same view or another, is refused and changes
// nothing: stacking filters would open a page twice per click, and silently
// moving to the new view would leave the first window's unload detaching a
// view it never attached.
//
// The handler (a child of the owner) and the highlighter (a child of the
// view's document) carry the object names "modRTBLinkHandler" and
// "modRTBAddressHighlighter", so what is attached can be told from outside.
namespace modRTB {

// An address longer than this many characters is still shown as a link but is
// never opened.
inline constexpr int kLinkTextLimit = 1024;

// Attaches to `view`, showing the addresses it already holds. The handler
// lives as a child of `owner`, so destroying the owner also detaches. Returns
// false, changing nothing, when a view is already attached.
bool EnableLinkDetection(QTextEdit& view, QWidget& owner, UiServices& services);

// Detaches: removes the filter and the underlines and stops detecting. Does
// nothing when nothing is attached.
void DisableLinkDetection();

} // namespace modRTB
