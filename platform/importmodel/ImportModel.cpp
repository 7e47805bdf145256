// The import data model arrives here.
