// Export macro of the import data model library. Every class that another
// shared object uses (and above all every class reached through dynamic_cast)
// carries it, so that its type information is shared across libraries.
#pragma once

#define IMPORTMODEL_EXPORT __attribute__((visibility("default")))
