#pragma once

// What the importer library shows to its host; everything else stays hidden.
#define SMIDGETS_EXPORT __attribute__((visibility("default")))
