// One include and nothing else, compiled by the layer checks with one module's include
// path: it builds where the header's module is a dependency and stops where it is not.
#include WILDSHOT_PROBE_HEADER
