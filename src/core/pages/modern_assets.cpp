/*
 * Holds the style sheet and the browser script of the Modern pages as constant text, hands them
 * out as views and writes them into a folder. The two depend on markup made elsewhere: the sheet
 * on class names and on the --pm- custom properties, the script on rel="prev", rel="next",
 * data-pm-up, data-pm-next-picture and the figcaption of a picture's page. A name changed here
 * must be changed in the page builders as well, since nothing checks at build time that they
 * agree.
 */
#include "pages/modern_assets.h"

#include "pages/modern_pages.h"
#include "pages/page_names.h"
#include "platform/file_io.h"

namespace pm {

namespace {

// The theme's values arrive as custom properties (modern_theme_style.h); the layout is the
// same for every theme.
constexpr std::string_view kStyleSheet = R"css(*,*::before,*::after{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;min-height:100vh;font-family:Verdana,Arial,Helvetica,sans-serif;line-height:1.45;
background:var(--pm-Bottom-bg) var(--pm-Bottom-image);color:var(--pm-Bottom-fg);font-size:var(--pm-Bottom-size)}
a{color:inherit;text-underline-offset:.15em}
a:hover{color:var(--pm-Bottom-hover)}
:focus-visible{outline:3px solid currentColor;outline-offset:2px}
.skip{position:absolute;left:-100vw;top:0}
.skip:focus{left:1rem;top:1rem;padding:.5rem 1rem;background:var(--pm-Top-bg);color:var(--pm-Top-fg)}
.top{background:var(--pm-Top-bg) var(--pm-Top-image);color:var(--pm-Top-fg);padding:.6rem 1rem}
.top h1{margin:0;font-size:var(--pm-Top-size);font-weight:normal;overflow-wrap:anywhere}
.pages{background:var(--pm-Middle-bg) var(--pm-Middle-image);color:var(--pm-Middle-fg);font-size:var(--pm-Middle-size);
padding:.3rem 1rem;display:flex;flex-wrap:wrap;align-items:center;justify-content:space-between;gap:.2rem 1rem}
.pages a:hover{color:var(--pm-Middle-hover)}
.pages ul{list-style:none;margin:0;padding:0;display:flex;flex-wrap:wrap;gap:.2rem .4rem}
.pages li a{display:inline-block;min-width:2.75rem;min-height:2.75rem;padding:.65rem .5rem;text-align:center}
.pages [aria-current]{font-weight:bold;text-decoration:none}
.pages p{margin:0}
main{display:block;padding:1rem .5rem}
.note{text-align:center;margin:.5rem 0 1rem}
.grid{list-style:none;margin:0 auto;padding:0;display:grid;gap:8px;
grid-template-columns:repeat(auto-fill,minmax(min(100%,var(--pm-thumb)),1fr));
max-width:calc(var(--pm-across) * (var(--pm-thumb) + 8px))}
.grid li{display:flex;align-items:center;justify-content:center}
.grid a{display:block}
.grid img,.cards img{display:block;max-width:100%;height:auto}
.picture{margin:0 auto;text-align:center}
.picture img{display:block;margin:0 auto;max-width:100%;height:auto;width:auto;max-height:85vh}
.picture figcaption p{margin:.4rem 0}
.picture figcaption a{display:inline-block;padding:.6rem}
.slideshow{font:inherit;color:inherit;background:transparent;border:1px solid currentColor;padding:.55rem 1rem;cursor:pointer}
.cards{list-style:none;margin:0 auto;padding:0;max-width:60rem;display:grid;gap:1rem;
grid-template-columns:repeat(auto-fill,minmax(min(100%,16rem),1fr))}
.cards li{padding:.5rem}
.cards a{display:block;text-decoration:none}
.cards .title{display:block;margin-top:.4rem;text-decoration:underline}
.bottom{padding:1rem;text-align:right;font-size:max(12px,.8em)}
.bottom a{display:inline-block;padding:.6rem 0}
@media (prefers-reduced-motion:reduce){*{scroll-behavior:auto}}
)css";

// Keys, swipe, the next picture preloaded and a slideshow, on a picture's page; every link
// works without it. No library and nothing from the network.
constexpr std::string_view kScript = R"js((function () {
  'use strict';
  var prev = document.querySelector('a[rel="prev"]');
  var next = document.querySelector('a[rel="next"]');
  var up = document.querySelector('a[data-pm-up]');
  function go(link, play) {
    if (link) window.location.href = link.getAttribute('href') + (play ? '#play' : '');
  }
  document.addEventListener('keydown', function (event) {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (event.key === 'ArrowLeft') go(prev);
    else if (event.key === 'ArrowRight') go(next);
    else if (event.key === 'Escape') go(up);
    else return;
    event.preventDefault();
  });
  var startX = null, startY = null;
  document.addEventListener('touchstart', function (event) {
    if (event.touches.length !== 1) { startX = null; return; }
    startX = event.touches[0].clientX; startY = event.touches[0].clientY;
  }, {passive: true});
  document.addEventListener('touchend', function (event) {
    if (startX === null || event.changedTouches.length !== 1) return;
    var dx = event.changedTouches[0].clientX - startX, dy = event.changedTouches[0].clientY - startY;
    startX = null;
    if (Math.abs(dx) < 50 || Math.abs(dx) < 2 * Math.abs(dy)) return;
    go(dx < 0 ? next : prev);
  }, {passive: true});
  var figure = document.querySelector('[data-pm-next-picture]');
  if (figure) {
    var preload = new Image();
    preload.src = figure.getAttribute('data-pm-next-picture');
  }
  var script = document.currentScript || document.querySelector('script[data-pm-slideshow]');
  var caption = document.querySelector('.picture figcaption');
  if (!next || !caption || !script) return;
  var button = document.createElement('button');
  button.type = 'button';
  button.className = 'slideshow';
  var timer = null;
  function show(playing) {
    button.textContent = script.getAttribute(playing ? 'data-pm-pause' : 'data-pm-slideshow');
    button.setAttribute('aria-pressed', playing ? 'true' : 'false');
  }
  function play() {
    show(true);
    timer = window.setTimeout(function () { go(next, true); }, 4000);
  }
  function pause() {
    window.clearTimeout(timer);
    timer = null;
    show(false);
    if (window.location.hash === '#play') history.replaceState(null, '', window.location.pathname);
  }
  button.addEventListener('click', function () { if (timer === null) play(); else pause(); });
  caption.appendChild(button);
  if (window.location.hash === '#play') play(); else show(false);
})();
)js";

}  // namespace

// The view points at a constant that lives as long as the program, so callers may keep it. In the
// sheet, --pm-across and --pm-thumb come from the grid element's own style attribute and bound the
// grid's width at across * (thumb + 8px). With 5 across and 160px the bound is 840px, room for
// five columns and their 8px gaps but not for a sixth; a narrower window gets fewer columns.
std::string_view ModernStyleSheet() { return kStyleSheet; }

// The script carries a running slideshow from page to page in the address: after 4000 ms it opens
// the next link with #play added, and the page that opens sees #play and starts its own timer. The
// last picture has no next link, so the script returns before making the button and the show ends
// there. A swipe counts from 50 pixels sideways and at least twice the vertical movement: 80
// across and 30 down turns the page, 80 across and 50 down does not.
std::string_view ModernScript() { return kScript; }

// Writes both files whatever the folder's pages use, under the fixed names that the page heads and
// the picture pages refer to without a path. They must therefore lie in the same folder as the
// pages.
void WriteModernAssets(const std::filesystem::path& folder) {
    // The constants are views, which do not turn into std::string by themselves, hence the
    // explicit copies.
    WriteFileAtomic(folder / kModernStyleSheetFileName, std::string(kStyleSheet));
    WriteFileAtomic(folder / kModernScriptFileName, std::string(kScript));
}

}  // namespace pm
