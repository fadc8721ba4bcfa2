#!/usr/bin/env python3
"""A simple GTFS-to-route-data reader, as a yardstick for the importer's speed.

It reads the feed the plain way (Python's csv over the zip's tables), orders
each trip's stops and writes one line per distinct stop pattern of a route,
in GBK. It knows none of the importer's naming, clustering or safety rules;
it only does the reading work a reader of this feed cannot avoid.
Usage: gtfs_reference.py FEED.zip OUTPUT
"""
import csv
import io
import sys
import zipfile


def rows(feed, table):
    with feed.open(table) as raw:
        yield from csv.DictReader(io.TextIOWrapper(raw, encoding="utf-8-sig"))


def main(path, output):
    with zipfile.ZipFile(path) as feed:
        stop_names = {r["stop_id"]: r["stop_name"] for r in rows(feed, "stops.txt")}
        route_names = {r["route_id"]: r.get("route_short_name") or r.get("route_long_name", "")
                       for r in rows(feed, "routes.txt")}
        route_of_trip = {r["trip_id"]: r["route_id"] for r in rows(feed, "trips.txt")}
        visits = {}
        for r in rows(feed, "stop_times.txt"):
            visits.setdefault(r["trip_id"], []).append((int(r["stop_sequence"]), r["stop_id"]))
    patterns = {}
    for trip, stops in visits.items():
        stops.sort()
        pattern = tuple(stop_names.get(stop, stop).replace(" ", "_") for _, stop in stops)
        patterns.setdefault((route_of_trip.get(trip, ""), pattern), None)
    with open(output, "w", encoding="gbk", errors="replace", newline="\r\n") as out:
        for route, pattern in patterns:
            out.write(" ".join((route_names.get(route, route) or route,) + pattern) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:3])
