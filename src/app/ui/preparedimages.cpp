/*
 * Keeps one future per set name in a shared hash that has no lock of its own. Prepare adds an
 * entry, Take removes it and hands over its images, and Discard empties what is left.
 */
#include "preparedimages.h"

#include <QHash>

#include <future>

namespace {

QHash<QString, std::shared_future<QList<QImage>>> &preparedSets()
{
    // Never destroyed: a drawing still running at exit ends with the process.
    static auto *sets = new QHash<QString, std::shared_future<QList<QImage>>>;
    return *sets;
}

} // namespace

void PreparedImages::Prepare(const QString &name, Draw draw)
{
    if (!draw || preparedSets().contains(name))
        return;
    // Without the async policy the library could put the drawing off until get().
    preparedSets().insert(name, std::async(std::launch::async, std::move(draw)).share());
}

QList<QImage> PreparedImages::Take(const QString &name, const Draw &draw)
{
    const auto found = preparedSets().constFind(name);
    if (found != preparedSets().constEnd()) {
        // Copied first, because erase destroys the entry in the hash.
        const std::shared_future<QList<QImage>> prepared = *found;
        preparedSets().erase(found);
        return prepared.get();
    }
    return draw ? draw() : QList<QImage>();
}

bool PreparedImages::IsPrepared(const QString &name)
{
    return preparedSets().contains(name);
}

void PreparedImages::Discard()
{
    // wait() does not rethrow an exception from a drawing, as get() would.
    for (const std::shared_future<QList<QImage>> &prepared : std::as_const(preparedSets()))
        prepared.wait();
    preparedSets().clear();
}
