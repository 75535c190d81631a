// The script put into every document of the control's page: `window.cefQuery` and
// `window.cefQueryCancel`, and `window.cefProcessMessage` for messages to the program. Both reach
// the program through one engine binding; the program answers queries through the answer function.
#pragma once

namespace engine {

inline constexpr char kBindingName[] = "__talliskoBridge";

inline constexpr char kQueryScript[] = R"JS((function () {
  if (window.cefQuery) return;
  var bridge = window.__talliskoBridge;
  if (typeof bridge !== 'function') return;
  var next = 1;
  var pending = new Map();
  Object.defineProperty(window, '__talliskoAnswer', { value: function (id, code, answer) {
    var q = pending.get(id);
    if (!q) return;
    if (!q.persistent) pending.delete(id);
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
  window.cefQueryCancel = function (id) { pending.delete(id); };
  window.cefProcessMessage = function (name, id, text) {
    bridge(JSON.stringify({ kind: 'message', name: String(name), id: id | 0, text: String(text) }));
  };
})();)JS";

}  // namespace engine
