#pragma once

#include <QString>

// The folder that holds every small file of the program: the environment
// variable SystemDrive followed by /Users/Public/Documents/Durnel/, or the
// user's home folder in place of SystemDrive when it is not set.
namespace datafolder {

// The path, always ending with a slash. Does not touch the disk.
QString path();
// The path after creating the folder when it is missing. Throws IoError when
// it cannot be created.
QString ensure();
// path() + name.
QString file(const QString &name);

} // namespace datafolder
