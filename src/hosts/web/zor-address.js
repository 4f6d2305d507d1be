// The address: its fragment's command lines are typed at the start, and again when a
// new fragment is typed into the address bar; it follows the program's values (and
// ends with I while a diagram is on view), so that a reload or a copied link gives
// them back.
import { program, withText } from './zor-program.js';

// Where the program is when the fragment's keys are typed: the start, or a screen later on.
export const TypedOn = { Start: 0, TitleScreen: 1, CommandScreen: 2, DiagramView: 3 };

// The keys the fragment's lines type, after the key that leaves where the program is
// (and later on D, so that the values are the fragment's alone).
export function fragmentKeys(on = TypedOn.Start) {
  return withText(location.hash, (pointer) => Module.UTF8ToString(Module._zor_fragment_keys(pointer, on)));
}

// A fragment typed into the address bar of the open page: where(): which of TypedOn
// the program is on; glide(fragment): on the diagram view, changes the view to its
// window if that is all it changes (whether it did); type(keys): queues them.
export function followNewFragments(where, glide, type) {
  window.addEventListener('hashchange', () => {
    if (!program()) return;
    const on = where();
    if (on === TypedOn.DiagramView && glide(location.hash)) return;
    type(fragmentKeys(on));
  });
}

// The fragment that gives back the program's values ('' for the defaults); null
// when no program runs.
function currentFragment() {
  const fragment = program() && Module._zor_link_fragment ? Module._zor_link_fragment() : 0;
  return fragment ? Module.UTF8ToString(fragment) : null;
}

function addressWith(fragment) {
  return `${location.origin}${location.pathname}${location.search}${fragment ? `#${fragment}` : ''}`;
}

// The address bar follows the values.
export function keepValuesInAddress() {
  const fragment = currentFragment();
  if (fragment === null) return;
  const address = addressWith(fragment);
  if (address !== location.href) history.replaceState(history.state, '', address);
}

// The address that opens the program with its present values; null when none runs.
export function currentAddress() {
  const fragment = currentFragment();
  return fragment === null ? null : addressWith(fragment);
}
