#pragma once

namespace tornaly {

// The statements whose columns and paging plans the lists keep (by their
// text, for every list of the program), and the bound they are held at.
int KeptListStatements();
int KeptListStatementsBound();

} // namespace tornaly
