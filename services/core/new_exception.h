// The exception the program's global allocation function throws when memory runs out.
#pragma once

// Empty on purpose: nothing catches it by type, only catch-all handlers at the top of workers.
class CNewException {};
