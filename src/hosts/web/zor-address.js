// The address: its fragment's command lines are typed at the start, and it follows
// the program's values, so that a reload or a copied link gives them back.
import { program, withText } from './zor-program.js';

// The keys the fragment's lines type, after the title screen's key.
export function fragmentKeys() {
  return withText(location.hash, (pointer) => Module.UTF8ToString(Module._zor_fragment_keys(pointer)));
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
