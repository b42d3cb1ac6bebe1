// Writes the browser page at build time: the page's shell with the user
// guides (German and English) rendered from their Markdown with markdown-it
// (Debian's node-markdown-it), the licences of everything the file holds,
// each as its text under a heading in German and English (the English
// edition shows a heading's data-en), the program (its module, for the
// page's worker) and the page's own scripts.
//
//   node make-page.mjs SHELL GUIDE ENGLISH_GUIDE PROGRAM SCRIPTS OUT [GERMAN|ENGLISH=FILE ...]
//
// SCRIPTS: the page's scripts, their file names joined by commas.
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const markdownIt = require("markdown-it");

const [shell, guide, englishGuide, program, scripts, out, ...licences] = process.argv.slice(2);

function escaped(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
             .replace(/"/g, "&quot;");
}

function heading(level, german, english) {
  return `<h${level} data-en="${escaped(english)}">${escaped(german)}</h${level}>`;
}

// Links to the other guides of the repository lead nowhere from a handed-out
// file: they stay as their text. Web addresses stay links.
const md = markdownIt({ html: false, linkify: false });
md.core.ruler.push("local_links_as_text", (state) => {
  for (const block of state.tokens) {
    if (!block.children) continue;
    const kept = [];
    const dropped = [];  // for each open link: whether it was dropped
    for (const token of block.children) {
      if (token.type === "link_open") {
        const drop = !/^https?:/.test(token.attrGet("href") ?? "");
        dropped.push(drop);
        if (drop) continue;
      } else if (token.type === "link_close" && dropped.pop()) {
        continue;
      }
      kept.push(token);
    }
    block.children = kept;
  }
});

const guideHtml = md.render(readFileSync(guide, "utf8"));
const englishGuideHtml = md.render(readFileSync(englishGuide, "utf8"));

const licenceHtml = licences.map((pair) => {
  const at = pair.indexOf("=");
  const [german, english] = pair.slice(0, at).split("|");
  if (english === undefined) throw new Error(`the licence ${pair} lacks its English heading`);
  const text = readFileSync(pair.slice(at + 1), "utf8");
  return `${heading(2, german, english)}\n<pre>${escaped(text)}</pre>`;
}).join("\n");

// A script's text inside a script element: nothing in it may end the
// element or open a comment there. Inside a string or a regular expression
// of JavaScript, "<\/" and "<\!" mean what "</" and "<!" do; elsewhere
// neither occurs in a script.
function scriptElement(file, attributes = "") {
  const text = readFileSync(file, "utf8").replace(/<\/(script)/gi, "<\\/$1").replace(/<!--/g, "<\\!--");
  return `<script${attributes}>\n${text}\n</script>`;
}
// The program for the worker, of a type the browser does not run, then the page's scripts.
const scriptHtml = [scriptElement(program, ' type="text/js-worker" id="program"'),
                    ...scripts.split(",").map((file) => scriptElement(file))].join("\n");

const page = readFileSync(shell, "utf8");
for (const mark of ["<!-- guide -->", "<!-- English guide -->", "<!-- licences -->", "<!-- scripts -->"]) {
  if (!page.includes(mark)) throw new Error(`${shell} lacks ${mark}`);
}
writeFileSync(out, page.replace("<!-- guide -->", () => guideHtml)
                      .replace("<!-- English guide -->", () => englishGuideHtml)
                      .replace("<!-- licences -->", () => heading(1, "Lizenzen", "Licences") + "\n" + licenceHtml)
                      .replace("<!-- scripts -->", () => scriptHtml));
