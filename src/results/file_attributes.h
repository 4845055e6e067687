#pragma once
// What a file carries besides its owner and mode: its access list (ACL) and its other
// extended attributes, which a new file must take on before it replaces the old one, or
// the save would change who may read or write the table.

namespace vorn {

// Gives the new file the old one's access list and extended attributes, and takes away
// those it has that the old one lacks (an access list it took from its folder, say). False
// where that cannot be done: an attribute the player may not set, or an access list in a
// game built without libacl, which alone can carry one.
bool take_on_attributes(int old_file, int new_file);

// Whether the two files' access lists allow the same, once the new one has its mode too.
bool same_access_list(int old_file, int new_file);

}  // namespace vorn
