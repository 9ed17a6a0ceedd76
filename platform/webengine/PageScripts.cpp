#include "platform/webengine/PageScripts.h"

namespace webengine {

namespace {

// Whether the element with the focus takes typing, as a script expression.
constexpr const char* kEditing =
    "(function(){var e=document.activeElement;"
    "return !!e&&(e.isContentEditable||e.tagName=='TEXTAREA'||"
    "(e.tagName=='INPUT'&&!/^(button|submit|reset|checkbox|radio|file|image|hidden)$/i.test(e.type)));})()";

}  // namespace

// The document's size, the viewport's place in it (CSS pixels times the zoom `z`: points),
// whether a field has the focus and whether the page has a phone's viewport. The height is the
// one the page scrolls by, so that the app's scrolling and the page's stop at the same end; a
// page shorter than its view, whose scroll height is the view's, keeps its own height instead,
// its content's to the end of the body's padding and margin, which screens that size a view to
// its page read.
std::string viewportScript(const std::string& zoom) {
    return std::string("(function(z){var e=document.scrollingElement||document.documentElement,") +
           "b=document.body,h=e?e.scrollHeight:0;if(b&&h<=innerHeight){var r=document.createRange();"
           "r.selectNodeContents(b);"
           "var s=getComputedStyle(b);"
           "h=Math.ceil(Math.max(r.getBoundingClientRect().bottom,b.getBoundingClientRect().top+"
           "parseFloat(s.paddingTop))+scrollY+parseFloat(s.paddingBottom)+parseFloat(s.marginBottom));}"
           "return [e?e.scrollWidth*z:0,h*z,scrollX*z,scrollY*z," +
           kEditing + "?1:0,document.querySelector('meta[name=viewport]')?1:0].join(' ');})(" + zoom + ")";
}

std::string focusedFieldScript() {
    return std::string("(") + kEditing +
           "?((document.activeElement.getAttribute('inputmode')||'')+' '+"
           "(document.activeElement.getAttribute('type')||'')).toLowerCase():false)";
}

kit::WebEngineBackend::Field fieldFrom(const std::string& modeAndType) {
    const auto space = modeAndType.find(' ');
    if (space == std::string::npos) return {};
    return {modeAndType.substr(0, space), modeAndType.substr(space + 1)};
}

// Tells the app each time a field that takes typing gets the focus, whatever gave it (a tap's press,
// its click on a label, a click handler), with what it asks of the keyboard: the tap's own check
// may run before its click has landed.
std::string focusWatchScript() {
    return "addEventListener('focusin',function(){var f=" + focusedFieldScript() +
           ";if(f!==false)webkit.messageHandlers." + kFieldFocused + ".postMessage(f);},true);";
}

// Tells the app once a tap's click has been handled and what it set off has begun: the click
// follows the release at once, and a navigation or focus it schedules for the page's next turn
// runs before the second turn after the release.
std::string tapWatchScript() {
    return std::string("addEventListener('mouseup',function(){setTimeout(function(){setTimeout(function(){"
                       "webkit.messageHandlers.") +
           kTapLanded + ".postMessage('');},0);},0);},true);";
}

// Tells the app each time a frame's document has been read in.
std::string frameWatchScript() {
    return std::string(
               "if(window!==top)addEventListener('DOMContentLoaded',function(){webkit.messageHandlers.") +
           kFrameShown + ".postMessage('');});";
}

// Tells the app, as a link or a form is let go in a document (by the user or a script; its click or
// submit was not cancelled by the page's own handlers, which run before the window's last) and before
// its navigation is decided, where it loads: "1" the whole view or "0" a frame, then "l" a link or "f"
// a form, then its address. A target no frame has is a new window's, which is told apart anyway.
std::string startWatchScript() {
    return std::string(
               "(function(){function loadsIn(t){if(!t||t=='_self')return window;if(t=='_top')return top;"
               "if(t=='_parent')return parent;if(t=='_blank')return null;var found=null;"
               "(function find(w){try{if(w.name==t)found=w;}catch(e){}"
               "for(var i=0;!found&&i<w.frames.length;i++)find(w.frames[i]);})(top);return found;}"
               "function tell(kind,u,t){var b=document.querySelector('base[target]');"
               "var w=loadsIn(t||(b?b.target:''));if(w&&u)webkit.messageHandlers.") +
           kNavigationStarts +
           ".postMessage((w===top?'1':'0')+kind+u);}"
           "addEventListener('click',function(e){if(e.defaultPrevented)return;"
           "var a=e.target.closest&&e.target.closest('a[href],area[href]');"
           "if(a&&typeof a.href=='string')tell('l',a.href,a.target);});"
           "addEventListener('submit',function(e){if(e.defaultPrevented)return;var s=e.submitter,f=e.target;"
           "tell('f',s&&s.hasAttribute('formaction')?s.formAction:f.action,"
           "s&&s.formTarget||f.target);});})();";
}

}  // namespace webengine
