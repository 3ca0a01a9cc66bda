#pragma once
// What Exiv2 needs once before its first use, whichever reader comes first and on whichever
// thread: its XMP toolkit set up, and its messages on standard error turned off (the
// program has no use for them).

namespace pm {

void PrepareExiv2();

}  // namespace pm
