// The script put into every document of the control's page: `window.cefQuery` and
// `window.cefQueryCancel`, and `window.cefProcessMessage` for messages to the program. All reach
// the program through one engine binding; the program answers queries through the answer function,
// run in the asking document only.
#pragma once

namespace engine {

inline constexpr char kBindingName[] = "__talliskoBridge";

inline constexpr char kQueryScript[] = R"JS((function () {
  if (window.cefQuery) return;
  var bridge = window.__talliskoBridge;
  if (typeof bridge !== 'function') return;
  var next = 1;
  var pending = new Map();
  // Called by the program in this document only. A query ends with its answer, or with a failure
  // (a persistent one too); a persistent query stays for further answers.
  Object.defineProperty(window, '__talliskoAnswer', { value: function (id, code, answer) {
    var q = pending.get(id);
    if (!q) return;
    if (!q.persistent || code !== 0) pending.delete(id);
    var f = code === 0 ? q.onSuccess : q.onFailure;
    if (typeof f !== 'function') return;
    if (code === 0) f(answer); else f(code, answer);
  } });
  window.cefQuery = function (o) {
    o = o || {};
    var id = next++;
    pending.set(id, { onSuccess: o.onSuccess, onFailure: o.onFailure, persistent: !!o.persistent });
    bridge(JSON.stringify({ kind: 'query', id: id, request: String(o.request === undefined ? '' : o.request),
                            persistent: !!o.persistent }));
    return id;
  };
  // The program lets go of the query too: a native wait or subscription behind it ends.
  window.cefQueryCancel = function (id) {
    if (!pending.delete(id)) return;
    bridge(JSON.stringify({ kind: 'cancel', id: id }));
  };
  window.cefProcessMessage = function (name, id, text) {
    bridge(JSON.stringify({ kind: 'message', name: String(name), id: id | 0, text: String(text) }));
  };
})();)JS";

}  // namespace engine
