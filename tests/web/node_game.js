// The web build of the game under node: node --no-experimental-fetch node_game.js BUILD_DIR ARGS...
// Exits with the game's exit code. Paths of this machine are reached under /host.
'use strict';
const path = require('path');

const [build, ...args] = process.argv.slice(2);
const script = path.resolve(build, 'index.js');
// The page's script reads its arguments from the command line, and its data package from
// the working folder.
process.argv = [process.argv[0], script, ...args];
process.chdir(build);
// The game asks the browser for the player's languages; node 20 has no navigator at all.
if (typeof navigator === 'undefined') globalThis.navigator = { languages: [] };
require(script);
