"""What recipes are written with. demo/content/README.md shows it at work."""
